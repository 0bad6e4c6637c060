/*
 * Converts between zip bytes and an ordered list of named parts using libzip. Read opens a byte
 * buffer as an archive, refuses more entries than the limit and inflates each non-folder entry
 * through InflateEntry, which charges every inflated byte to one budget shared by the whole Read.
 * Write goes the other way: ToZip builds a new archive in an in-memory buffer source, adds a
 * buffer for each part, closes it and copies the bytes out with ReadSource, and only then hands
 * them to win::ReplaceFileContent. ReadFileBytes loads a file under a size cap so its bytes can be
 * given to Read.
 */
#include "wordmodel/docx/DocxPackage.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/win/FileReplace.h"

namespace quillora::wordmodel::docx {
namespace {

// The closers let unique_ptr end an archive or an entry on every early return; zip_discard drops
// the archive without writing it, which reading and a failed build both want.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// Inflates one entry, counting what actually comes out rather than trusting the sizes the
// archive declares.
std::string InflateEntry(zip_t* archive, zip_uint64_t index, std::size_t partLimit,
                         std::size_t* totalLeft, std::string* data) {
    FilePtr file(zip_fopen_index(archive, index, 0));
    if (!file) {
        return zip_strerror(archive);
    }
    char buffer[65536];
    while (true) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0) {
            return zip_file_strerror(file.get());
        }
        if (read == 0) {
            return {};
        }
        const auto count = static_cast<std::size_t>(read);
        // Both limits are checked before the append, so nothing past a limit is kept. Example:
        // with 100 bytes of the total left, a 65536-byte chunk fails the part even when it is far
        // under its own part limit.
        if (data->size() + count > partLimit || count > *totalLeft) {
            return "inflates past the size limit";
        }
        *totalLeft -= count;
        data->append(buffer, count);
    }
}

struct SourceCloser {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceCloser>;

std::string SourceMessage(zip_source_t* source) {
    return zip_error_strerror(zip_source_error(source));
}

// The bytes a closed archive left in its buffer source.
std::string ReadSource(zip_source_t* source, std::string* bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) != 0) {
        return SourceMessage(source);
    }
    // Without a valid size there is no way to know how many bytes to read, so the source is closed
    // and the build fails.
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        zip_source_close(source);
        return "the written archive has no size";
    }
    bytes->resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(source, bytes->data(), stat.size);
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        return SourceMessage(source);
    }
    return {};
}

}  // namespace

std::string CPackage::Read(std::string_view bytes, const PackageLimits& limits) {
    // Cleared first so a Read on a used package never mixes in parts of an earlier file.
    m_parts.clear();
    if (bytes.empty()) {
        return "not a readable zip package (the file is empty)";
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return message;
    }
    ArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // When the open fails the archive has not taken the source, so it is freed here; after a
        // success the archive owns it.
        zip_source_free(source);
        std::string message =
            "not a readable zip package (" + std::string(zip_error_strerror(&error)) + ")";
        zip_error_fini(&error);
        return message;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // A negative count is a libzip error; a count over m_maxParts is refused before anything is
    // inflated.
    if (count < 0 || static_cast<std::size_t>(count) > limits.m_maxParts) {
        return "the package has too many parts";
    }
    std::size_t totalLeft = limits.m_maxTotalBytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (name == nullptr) {
            return zip_strerror(archive.get());
        }
        PackagePart part{name, {}};
        // Entries ending in '/' are not kept, so they are not written back on Write.
        if (!part.m_name.empty() && part.m_name.back() == '/') {
            continue;  // a folder entry holds nothing
        }
        const std::string problem =
            InflateEntry(archive.get(), index, limits.m_maxPartBytes, &totalLeft, &part.m_data);
        if (!problem.empty()) {
            return "part " + part.m_name + ": " + problem;
        }
        m_parts.push_back(std::move(part));
    }
    return {};
}

// The archive is complete in memory before the file at path is touched, so a ToZip failure leaves
// that file as it was.
std::string CPackage::Write(const std::filesystem::path& path) const {
    std::string bytes;
    if (std::string problem = ToZip(&bytes); !problem.empty()) {
        return "cannot write the package (" + problem + ")";
    }
    if (!win::ReplaceFileContent(path, bytes, win::FileAccess::Everyone)) {
        return "cannot replace " + path.string();
    }
    return {};
}

std::string CPackage::ToZip(std::string* bytes) const {
    zip_error_t error;
    zip_error_init(&error);
    // The archive is built in memory and the file replaced in one step, so that the package
    // shares the one replacement code of every file we write.
    SourcePtr source(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!source) {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return message;
    }
    zip_source_keep(source.get());  // the archive's close must leave us the written bytes
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(source.get());  // the reference the archive would have taken
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return message;
    }
    zip_error_fini(&error);
    for (const PackagePart& part : m_parts) {
        // Flag 0 means the archive does not free the part's bytes; they stay owned by m_parts,
        // which this const method does not change before zip_close reads them.
        zip_source_t* data =
            zip_source_buffer(archive.get(), part.m_data.data(), part.m_data.size(), 0);
        if (data == nullptr ||
            zip_file_add(archive.get(), part.m_name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(data);
            return "cannot add part " + part.m_name + " (" + zip_strerror(archive.get()) + ")";
        }
    }
    // zip_close is where the entries are written into the buffer source; on failure the archive
    // stays open and ArchivePtr discards it.
    if (zip_close(archive.get()) != 0) {
        return zip_strerror(archive.get());
    }
    archive.release();  // zip_close freed it
    // The source outlived the close through zip_source_keep; its bytes are copied out here and
    // SourcePtr drops our reference on return.
    return ReadSource(source.get(), bytes);
}

const PackagePart* CPackage::Find(std::string_view name) const {
    for (const PackagePart& part : m_parts) {
        if (part.m_name == name) {
            return &part;
        }
    }
    return nullptr;
}

// A replaced part keeps its position, so a save does not change the order of parts in the file.
void CPackage::Set(std::string_view name, std::string data) {
    for (PackagePart& part : m_parts) {
        if (part.m_name == name) {
            part.m_data = std::move(data);
            return;
        }
    }
    m_parts.push_back({std::string(name), std::move(data)});
}

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t limit,
                          std::string* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "cannot be opened";
    }
    std::error_code error;
    // The size comes from the file system before reading, so a file over limit is refused without
    // allocating for it; if the file then yields fewer bytes, the read below fails.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return "cannot be read (" + error.message() + ")";
    }
    if (size > limit) {
        return "is larger than the size limit";
    }
    bytes->resize(static_cast<std::size_t>(size));
    if (!file.read(bytes->data(), static_cast<std::streamsize>(bytes->size()))) {
        return "cannot be read";
    }
    return {};
}

}  // namespace quillora::wordmodel::docx
