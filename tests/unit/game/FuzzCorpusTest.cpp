// The inputs kept for the fuzzers (tests/fuzz/corpus/) replayed in the plain suite: the
// shipped files, first-start and played progress files, and every input a longer fuzzing
// run found. The progress reader's round trip must hold on each; the level loader may
// refuse an input but only with its own error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameConfig.h"
#include "platform/net/SerializedText.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> corpus(const std::string& fuzzer) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(PLUMIX_SOURCE_DIR "/tests/fuzz/corpus/" + fuzzer))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(FuzzCorpusTest, ProgressTextsReadBackAsWritten) {
    const auto files = corpus("fuzz_progress_reader");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        fw::Value value;
        try {
            value = fw::SerializedText::read(bytesOf(file));
        } catch (const fw::SerializedTextError&) {
            continue;
        }
        const std::string written = fw::SerializedText::write(value);
        fw::Value again;
        ASSERT_NO_THROW(again = fw::SerializedText::read(written)) << file;
        EXPECT_EQ(again, value) << file;
        EXPECT_EQ(fw::SerializedText::write(again), written) << file;
    }
}

TEST(FuzzCorpusTest, LevelFilesLoadOrFailWithTheLoadersError) {
    const auto files = corpus("fuzz_level_loader");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        try {
            game::GameConfig::loadAllLevels(bytesOf(file));
        } catch (const game::LevelFileError&) {
        }
    }
}
