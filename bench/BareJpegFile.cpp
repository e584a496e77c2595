/*
 * Compresses the last grab in memory with libjpeg-turbo, row by row, then writes the result in one
 * call and syncs it. The caller's buffer is used as long as it is large enough. With the standard
 * error manager a libjpeg error ends the program, so false reports a failed file step only.
 */
#include "bench/BareJpegFile.h"

#include "bench/BareShmGrab.h"

#include <fcntl.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool writeAndSync(const std::string& path, const unsigned char* bytes, unsigned long size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as failure, and fsync is then skipped; the descriptor is closed in
    // either case.
    const bool ok = ::write(fd, bytes, size) == ssize_t(size) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool WriteBareJpegFile(const BareShmGrab& grab, const std::string& path, std::vector<unsigned char>& output)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = output.data();
    unsigned long size = output.size();
    // Both variables are read now and updated when compression finishes, so they must outlive it.
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = JDIMENSION(grab.width());
    cinfo.image_height = JDIMENSION(grab.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // JSAMPROW is not const, but the compressor only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(grab.row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const bool written = writeAndSync(path, bytes, size);
    // libjpeg-turbo allocates a larger buffer of its own when output is too small.
    if (bytes != output.data())
        std::free(bytes);
    return written;
}
