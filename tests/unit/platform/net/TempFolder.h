/*
 * Gives each test its own folder, made by mkdtemp under the system temp directory and removed with
 * its contents when the object goes, plus helpers to build paths in it and to read or write whole
 * files byte for byte. SharedObjectFolder owns one and points fw::SharedObject's directory at a
 * "sharedobjects" path inside it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/net/SharedObject.h"

// A fresh folder under /tmp for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plumix-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so the pattern must be a writable buffer ending
        // in them.
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path, ignored);
    }
    // Copying is deleted so two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    std::string path;
};

// Points the current runtime's shared objects at a temporary "sharedobjects" folder.
class SharedObjectFolder {
public:
    // temp is declared before path, so it is built first and its path is ready here.
    SharedObjectFolder() : path(temp.path + "/sharedobjects") { fw::SharedObject::setDirectory(path); }

    std::string file(const std::string& name) const { return path + "/" + name; }

    TempFolder temp;
    std::string path;
};
