// exiv2's header with the warnings of its std::auto_ptr (deprecated since C++11) quieted, and
// the opening of an image, from memory or from an input of the program's, as a std::unique_ptr.
// Throws what exiv2 throws.
#pragma once

#include "content_reader.h"
#include "file_system.h"

#include <QByteArray>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
#include <exiv2/exiv2.hpp>

#include <memory>

// Opens the file by its name: for the tests' and the benchmark's own files, which they write.
// The program reads what entries hold through a ContentReader only (media_io.h).
inline std::unique_ptr<Exiv2::Image> open_exiv2_image(const file_system::NativePath &path)
{
    return std::unique_ptr<Exiv2::Image>(Exiv2::ImageFactory::open(path, false).release());
}

// Takes the input over.
inline std::unique_ptr<Exiv2::Image> open_exiv2_image(Exiv2::BasicIo *io)
{
    return std::unique_ptr<Exiv2::Image>(Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(io)).release());
}

inline std::unique_ptr<Exiv2::Image> open_exiv2_image(const QByteArray &bytes)
{
    return std::unique_ptr<Exiv2::Image>(
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()))
            .release());
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
