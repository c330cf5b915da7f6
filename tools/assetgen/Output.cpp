/*
 * Writes generated pictures under a root folder as PNG or JPEG and remembers each written surface
 * with its id, so that a contact sheet of everything written can be drawn at the end. Each
 * remembered surface holds its own cairo reference, taken in remember and released in the
 * destructor, so the caller may destroy its canvas after writing. duplicate copies a file already
 * written and reuses its surface. writeContactSheet lays the remembered pictures out in a grid, in
 * the order they were written.
 */
#include "Output.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace fs = std::filesystem;

Output::~Output() {
    for (auto& p : pictures_) cairo_surface_destroy(p.second);
}

// Parent folders are created on every call, so an id may name a file in subfolders that do not
// exist yet.
fs::path Output::pathFor(const std::string& id) const {
    fs::path p = root_ / id;
    fs::create_directories(p.parent_path());
    return p;
}

// Flushing first makes pending drawing visible in the image data that the contact sheet reads
// later.
void Output::remember(const std::string& id, Canvas& c) {
    cairo_surface_flush(c.surface);
    pictures_.emplace_back(id, cairo_surface_reference(c.surface));
}

void Output::png(const std::string& id, Canvas& c) {
    cairo_surface_flush(c.surface);
    // cairo_surface_write_to_png un-premultiplies the colour for us.
    if (cairo_surface_write_to_png(c.surface, pathFor(id).c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + id);
    remember(id, c);
}

// Only the colour channels are written; the alpha byte is dropped.
void Output::jpg(const std::string& id, Canvas& c, int quality) {
    cairo_surface_flush(c.surface);
    FILE* f = std::fopen(pathFor(id).c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + id);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = c.w;
    info.image_height = c.h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    std::vector<unsigned char> row(c.w * 3);
    for (int y = 0; y < c.h; ++y) {
        // Rows are addressed through the stride, which may be wider than 4 * w. Each pixel is a
        // native-endian 32-bit value with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
        // 7.
        auto* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < c.w; ++x) {  // artworks are opaque, so premultiplied == straight
            row[x * 3] = (px[x] >> 16) & 255;
            row[x * 3 + 1] = (px[x] >> 8) & 255;
            row[x * 3 + 2] = px[x] & 255;
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&info, &rp, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
    remember(id, c);
}

// If id was never remembered, the file is still copied but no thumbnail is added. copy_file throws
// if the source file is missing. Only the first entry with that id is reused.
void Output::duplicate(const std::string& id, const std::string& copyId) {
    fs::copy_file(root_ / id, pathFor(copyId), fs::copy_options::overwrite_existing);
    for (auto& p : pictures_)
        if (p.first == id) {
            pictures_.emplace_back(copyId, cairo_surface_reference(p.second));
            return;
        }
}

void Output::writeContactSheet(const fs::path& file) const {
    const int cols = 8, cellW = 250, cellH = 230, thumb = 200, pad = 40, header = 90;
    // Rounds up: 17 pictures give 3 rows of 8.
    int rows = int(pictures_.size() + cols - 1) / cols;
    Canvas c(cols * cellW + 2 * pad, header + rows * cellH + pad);
    cairo_t* cr = c.cr;
    setRgb(cr, hex(0x2A2340));
    cairo_paint(cr);
    TextStyle title;
    title.face = Face::Script;
    title.size = 44;
    text(cr, "Plumix asset set", c.w / 2.0, 48, title);
    for (size_t i = 0; i < pictures_.size(); ++i) {
        auto& [id, s] = pictures_[i];
        double cx = pad + (i % cols) * cellW + cellW / 2.0, top = header + (i / cols) * cellH;
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Tiny pictures are enlarged (up to 3x) so their detail can be judged; the label gives the real size.
        double k = std::min(3.0, std::min(double(thumb) / w, double(thumb - 20) / h));
        double tw = w * k, th = h * k, tx = std::round(cx - tw / 2), ty = std::round(top + (thumb - 20 - th) / 2 + 4);
        // Checkerboard under each picture so transparency is visible.
        cairo_save(cr);
        cairo_rectangle(cr, tx, ty, tw, th);
        cairo_clip(cr);
        for (int yy = 0; yy < th; yy += 8)
            for (int xx = 0; xx < tw; xx += 8) {
                cairo_rectangle(cr, tx + xx, ty + yy, 8, 8);
                double v = ((xx / 8 + yy / 8) % 2) ? 0.62 : 0.72;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_fill(cr);
            }
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Only the part after the first slash is shown, so a folder prefix is dropped from the
        // label.
        std::string name = id.substr(id.find('/') == std::string::npos ? 0 : id.find('/') + 1);
        TextStyle label;
        label.face = Face::Slab;
        label.size = name.size() > 26 ? 11 : 13;
        label.fill = hex(0xEDE8FF);
        text(cr, name, cx, top + thumb - 2, label);
        TextStyle dims = label;
        dims.size = 11;
        dims.fill = hex(0x9F97C8);
        text(cr, std::to_string(w) + " x " + std::to_string(h), cx, top + thumb + 15, dims);
    }
    fs::create_directories(file.parent_path());
    cairo_surface_flush(c.surface);
    cairo_surface_write_to_png(c.surface, file.c_str());
}
