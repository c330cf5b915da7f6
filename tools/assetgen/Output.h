#pragma once
// Where generated files go, plus the list of pictures for the contact sheet.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Draw.h"

class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    ~Output();
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path pathFor(const std::string& id) const;

    void png(const std::string& id, Canvas& c);
    void jpg(const std::string& id, Canvas& c, int quality = 88);
    // Writes `copyId` as a byte-for-byte duplicate of the already written `id`.
    void duplicate(const std::string& id, const std::string& copyId);
    void writeContactSheet(const std::filesystem::path& file) const;

private:
    void remember(const std::string& id, Canvas& c);
    std::filesystem::path root_;
    std::vector<std::pair<std::string, cairo_surface_t*>> pictures_;
};

// One call per screen family; each writes its pictures through `out`.
void drawGamePictures(Output& out);
void drawMenuPictures(Output& out);
void drawPopupPictures(Output& out);
void drawPromoPictures(Output& out);
// Shared scene drawing used by the splash, the how-to-play and the promo art.
void playfieldScene(cairo_t* cr, double x, double y, double w, double h, const std::vector<int>& colours,
                    const std::vector<double>& gapCentres, double gap, unsigned seed, int ballsPerZone);
void logo(cairo_t* cr, double x, double y, double scale);
cairo_surface_t* logoSurface();
void barrierMini(cairo_t* cr, double x, double top, double bottom, double w);

void writeSounds(const std::filesystem::path& root);
void writeMusic(const std::filesystem::path& root);
void writeLevels(const std::filesystem::path& root);
void copyFonts(const std::filesystem::path& root);
std::string sha256Hex(const std::string& bytes);
