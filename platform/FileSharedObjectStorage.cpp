#include "platform/FileSharedObjectStorage.hpp"

#include "platform/System.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#ifdef __unix__
#include <unistd.h>
#endif

namespace platform {

FileSharedObjectStorage::FileSharedObjectStorage() : _folder(System::storageFolder()) {}

FileSharedObjectStorage::FileSharedObjectStorage(std::string folder) : _folder(std::move(folder)) {
    if (!_folder.empty() && _folder.back() != '/') _folder += '/';
}

std::string FileSharedObjectStorage::pathOf(const std::string& name) const { return _folder + name + ".dat"; }

std::optional<std::string> FileSharedObjectStorage::read(const std::string& name) {
    if (_folder.empty()) return std::nullopt;
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FileSharedObjectStorage::write(const std::string& name, const std::string& text) {
    if (_folder.empty()) throw std::runtime_error("no per-user storage folder");
    const std::string path = pathOf(name);
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create \"" + temporary + "\"");
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
#ifdef __unix__
    written = fsync(fileno(file)) == 0 && written; // on the disk before it replaces the old file
#endif
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write \"" + temporary + "\" (disk full?)");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot replace \"" + path + "\": " + error.message());
    }
}

void FileSharedObjectStorage::keepDamaged(const std::string& name) {
    std::error_code error;
    std::filesystem::copy_file(pathOf(name), pathOf(name) + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, error);
}

} // namespace platform
