// NewFile: a file a save has just created and is filling. The writer calls write until the
// bytes are out, flush to put them on the disk, then close; each answers false on failure,
// and the writer then removes the file. Destroying a NewFile closes it if close was not called.
#pragma once

#include <string_view>

class NewFile {
public:
    virtual ~NewFile() = default;
    // Writes all the bytes; false when not all could be written (a full disk).
    virtual bool write(std::string_view bytes) = 0;
    // Puts what was written on the disk (fsync, FlushFileBuffers) before the file is used.
    virtual bool flush() = 0;
    virtual bool close() = 0;
};
