/*
 * Reads the level file's XML into Level objects and maps ball colour names to zone fills.
 * loadAllLevels parses the text through rootOf, then loadLevel reads each level's fields through
 * element, text and the number readers, and loadBalls and the barrier loop add their entries to
 * the Level. Any lookup or read that fails throws LevelFileError at once. The pugi document is
 * local to loadAllLevels and every node passed around points into it, so no node may outlive that
 * call; Levels receive only strings and numbers.
 */
#include "game/GameConfig.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/net/NumberText.h"

namespace game {

namespace {

// First child element called `name`; later ones of the same name are ignored.
pugi::xml_node element(const pugi::xml_node& parent, const char* name) {
    // Only element children count, so text, comments or processing instructions before the wanted
    // element are skipped; names must match exactly, case included.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) {
            return child;
        }
    }
    throw LevelFileError(std::string(parent.name()) + " is missing element " + name);
}

// Unlike element, a name that is absent is no error here: the result is just empty, so a
// <barriers/> with no <barrier> gives a level without barriers.
std::vector<pugi::xml_node> elements(const pugi::xml_node& parent, const char* name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) {
            found.push_back(child);
        }
    }
    return found;
}

// An element's text is its one and only child, which must be text or character data.
std::string text(const pugi::xml_node& node) {
    // With parse_ws_pcdata_single a whitespace-only body is kept as its sole text child, so
    // <music> </music> reads as one space, while <music></music> has no child and throws.
    const pugi::xml_node child = node.first_child();
    if (child && child.next_sibling()) {
        throw LevelFileError(std::string(node.name()) + " does not only have data");
    }
    if (!child || (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)) {
        throw LevelFileError(std::string(node.name()) + " does not have data");
    }
    return child.value();
}

// A number too large for a double (1e999) reads as one that does not read at all: an
// endless speed or gap would only make balls vanish.
double floatOf(const pugi::xml_node& node) {
    const double value = fw::NumberText::parseFloat(text(node));
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// Integers are read as floats first, so a value such as 12.5 is accepted and handed to
// truncateToInt instead of being rejected.
int intOf(const pugi::xml_node& node) { return fw::NumberText::truncateToInt(floatOf(node)); }

pugi::xml_node rootOf(pugi::xml_document& document, const std::string& xml) {
    // Comments and processing instructions stay in the tree so that an element holding
    // text plus a comment is reported instead of silently read.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options);
    if (!parsed) {
        // The offset is the byte position where parsing stopped, which locates the fault in the
        // file's text.
        throw LevelFileError(std::string("level file does not parse: ") + parsed.description() + " at offset " +
                             std::to_string(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        throw LevelFileError("level file holds no element");
    }
    return root;
}

void loadBalls(Level& level, const pugi::xml_node& levelNode) {
    // Each <ball> entry is one zone, numbered from 0 in file order, and its colour becomes that
    // zone's colour even when its amount is 0 or negative and no ball is added.
    int zone = 0;
    for (const pugi::xml_node& ball : elements(element(levelNode, "balls"), "ball")) {
        const pugi::xml_node color = element(ball, "color");
        level.addZoneColor(text(color));
        const pugi::xml_node minSpeed = element(ball, "minSpeed");
        const pugi::xml_node maxSpeed = element(ball, "maxSpeed");
        const int amount = intOf(element(ball, "amount"));
        // Written as amount > limit - count rather than count + amount > limit so a huge amount
        // cannot overflow; e.g. with 9990 balls loaded, an amount of 20 exceeds the 10 left and
        // throws.
        if (amount > GameConfig::kMaxBallsPerLevel - level.getNumBalls()) {
            throw LevelFileError("level has more than " + std::to_string(GameConfig::kMaxBallsPerLevel) + " balls");
        }
        for (int n = 0; n < amount; ++n) {
            // The speed elements must exist, but their text is only read here, so with an amount
            // of 0 a speed holding no data goes unreported.
            level.addBall(text(color), floatOf(minSpeed), floatOf(maxSpeed), zone);
        }
        ++zone;
    }
}

std::shared_ptr<Level> loadLevel(const pugi::xml_node& levelNode) {
    // All five fields are looked up before any is read, so a missing element is reported ahead of
    // bad contents in another.
    const pugi::xml_node name = element(levelNode, "name");
    const pugi::xml_node seed = element(levelNode, "seed");
    const pugi::xml_node music = element(levelNode, "music");
    const pugi::xml_node timeLimit = element(levelNode, "timeLimit");
    const pugi::xml_node perfectScore = element(levelNode, "perfectScore");

    const std::string nameText = text(name);
    // The limit counts bytes, not characters, so a name of multibyte characters reaches it sooner.
    if (nameText.size() > GameConfig::kMaxLevelNameLength) {
        throw LevelFileError("level name is longer than " + std::to_string(GameConfig::kMaxLevelNameLength) +
                             " characters");
    }
    const std::string musicText = text(music);
    auto level = std::make_shared<Level>(nameText, musicText, intOf(timeLimit));
    level->setSeed(intOf(seed));
    level->setPerfectScore(intOf(perfectScore));

    loadBalls(*level, levelNode);
    const std::vector<pugi::xml_node> barriers = elements(element(levelNode, "barriers"), "barrier");
    // Counted before any barrier is added: 51 <barrier> elements throw without reading a single
    // gap.
    if (barriers.size() > static_cast<size_t>(GameConfig::kMaxBarriersPerLevel)) {
        throw LevelFileError("level has more than " + std::to_string(GameConfig::kMaxBarriersPerLevel) +
                             " barriers");
    }
    for (const pugi::xml_node& barrier : barriers) {
        level->addBarrier(floatOf(element(barrier, "gapSize")));
    }
    return level;
}

}  // namespace

int GameConfig::getTargetZoneColorForBallColor(const std::string& color) {
    // Names are compared exactly, so casing must match the table: "darkblue" but "lightBlue";
    // "darkBlue" falls through to 0.
    static const std::pair<const char*, int> kTable[] = {
        {"red", 0xBF1E2E},      {"pink", 0xD91A5D},      {"orange", 0xF1592A},    {"purple", 0x7F3E98},
        {"yellow", 0xFCB040},   {"darkblue", 0x1F3984},  {"darkgreen", 0x067B46}, {"lightBlue", 0x00ADEF},
        {"turquoise", 0x12A89D}, {"lightGreen", 0x8EC63F},
    };
    for (const auto& [name, fill] : kTable) {
        if (color == name) {
            return fill;
        }
    }
    return 0;
}

std::vector<std::shared_ptr<Level>> GameConfig::loadAllLevels(const std::string& xml) {
    pugi::xml_document document;
    const pugi::xml_node root = rootOf(document, xml);
    std::vector<std::shared_ptr<Level>> levels;
    // Levels come from the <level> children of the root's first <levels> element, each built
    // completely before the next is read.
    for (const pugi::xml_node& levelNode : elements(element(root, "levels"), "level")) {
        levels.push_back(loadLevel(levelNode));
    }
    return levels;
}

}  // namespace game
