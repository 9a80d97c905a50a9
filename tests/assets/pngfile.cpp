// SPDX-License-Identifier: GPL-3.0-or-later
#include "pngfile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// What libpng's callbacks share with the reading function. libpng reports an
// error by jumping back out of the read; the function that sets the jump
// point therefore holds no object with a destructor of its own.
struct Source
{
    const QByteArray *bytes = nullptr;
    qsizetype position = 0;
    QString *error = nullptr;
};

void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (qsizetype(length) > source->bytes->size() - source->position)
        png_error(png, "the file ends inside a chunk");
    memcpy(data, source->bytes->constData() + source->position, length);
    source->position += qsizetype(length);
}

void fail(png_structp png, png_const_charp message)
{
    auto *source = static_cast<Source *>(png_get_error_ptr(png));
    *source->error = QString::fromLatin1(message);
    png_longjmp(png, 1);
}

// A warning is a fault in a file the program ships; keep the first.
void warn(png_structp png, png_const_charp message)
{
    auto *source = static_cast<Source *>(png_get_error_ptr(png));
    if (source->error->isEmpty())
        *source->error = QStringLiteral("warning: ") + QString::fromLatin1(message);
}

// Debian's libpng knows nothing of animation chunks; naming them keeps them
// as unknown chunks to look at, and would do so in a libpng that knows them.
constexpr png_byte AnimationChunks[] = "acTL\0fcTL\0fdAT";

void readInto(png_structp png, png_infop info, PngFile *file, QByteArray *row)
{
    if (setjmp(png_jmpbuf(png)))
        return;
    // Any wrong CRC is an error, in an ancillary chunk too.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, AnimationChunks, 3);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    file->size = QSize(int(width), int(height));
    file->bitDepth = bitDepth;
    file->colourType = colourType;
    file->interlaced = interlace != PNG_INTERLACE_NONE;

    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_PLTE(png, info, &palette, &paletteSize)) {
        for (int i = 0; i < paletteSize; ++i)
            file->palette.append(qRgb(palette[i].red, palette[i].green, palette[i].blue));
    }
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr))
        file->alphas = QByteArray(reinterpret_cast<const char *>(alphas), alphaCount);

    // The whole image, row by row, then everything up to IEND, so that
    // libpng checks the image data and the chunks after it too.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row->resize(qsizetype(png_get_rowbytes(png, info)));
    for (png_uint_32 y = 0; y < png_uint_32(passes) * height; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(row->data()), nullptr);
    png_read_end(png, info);

    png_unknown_chunkp chunks = nullptr;
    const int chunkCount = png_get_unknown_chunks(png, info, &chunks);
    for (int i = 0; i < chunkCount; ++i)
        file->animationChunks.append(QByteArray(reinterpret_cast<const char *>(chunks[i].name), 4));
}

} // namespace

PngFile PngFile::read(const QByteArray &bytes)
{
    PngFile file;
    Source source{&bytes, 0, &file.error};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, fail, warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        file.error = QStringLiteral("libpng could not start");
        return file;
    }
    png_set_read_fn(png, &source, readBytes);
    QByteArray row;
    readInto(png, info, &file, &row);
    png_destroy_read_struct(&png, &info, nullptr);
    file.bytesAfterEnd = bytes.size() - source.position;
    return file;
}
