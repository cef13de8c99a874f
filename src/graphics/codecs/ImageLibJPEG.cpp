// JPEG files through libjpeg: greyscale, colour and four-component files are read;
// bitmaps are written as RGB at quality 80.
#include "graphics/codecs/ImageLib.h"

#include "core/AtomicFile.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace Tolo {
namespace ImageLib {

namespace {

constexpr int kWriteQuality = 80;
constexpr int kWriteComponents = 3;
// Work memory libjpeg may reserve for one file (a progressive file keeps all its
// coefficients); a header asking for more is refused instead of exhausting memory.
constexpr long kMaxWorkMemory = 512L * 1024 * 1024;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kGreyToRGB = 0x010101;

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// libjpeg ends the process on an error unless error_exit jumps back to us.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Hands the whole file to libjpeg at once; past the end it warns of a premature end
// and supplies an end-of-image marker, so a truncated file still gives its top rows.
struct MemorySource {
    jpeg_source_mgr pub;
    const unsigned char* data;
    size_t size;
    bool started;
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    MemorySource* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (!src->started) {
        src->started = true;
        if (src->size == 0)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        src->pub.next_input_byte = src->data;
        src->pub.bytes_in_buffer = src->size;
        return TRUE;
    }
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->pub.next_input_byte = kEndOfImage;
    src->pub.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    while (static_cast<size_t>(count) > src->bytes_in_buffer) {
        count -= static_cast<long>(src->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Everything the decoder touches after setjmp lives here, outside the function that
// calls setjmp, so a longjmp leaves none of it indeterminate.
struct JpegReadJob {
    jpeg_decompress_struct cinfo;
    JpegErrorManager error;
    MemorySource source;
    std::unique_ptr<Image> image;
};

bool RunDecode(JpegReadJob& job) {
    jpeg_decompress_struct& cinfo = job.cinfo;
    if (setjmp(job.error.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxWorkMemory;

    job.source.pub.init_source = InitSource;
    job.source.pub.fill_input_buffer = FillInputBuffer;
    job.source.pub.skip_input_data = SkipInputData;
    job.source.pub.resync_to_restart = jpeg_resync_to_restart;
    job.source.pub.term_source = TermSource;
    job.source.pub.bytes_in_buffer = 0;
    job.source.pub.next_input_byte = nullptr;
    cinfo.src = &job.source.pub;

    jpeg_read_header(&cinfo, TRUE);
    // Refused before libjpeg reserves its buffers for the picture (the caller destroys it).
    if (!DeclaredSizeAllowed("JPEG", cinfo.image_width, cinfo.image_height))
        return false;
    jpeg_start_decompress(&cinfo);

    const int components = cinfo.output_components;
    if (components != 1 && components < 3)
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    job.image.reset(new Image);
    if (!job.image->Allocate(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)))
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        uint32_t* out = job.image->mBits + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1)
            ERREXIT(&cinfo, JERR_INPUT_EOF);
        const JSAMPLE* in = row[0];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += components) {
            if (components == 1)
                out[x] = kOpaque | (in[0] * kGreyToRGB);
            else // a fourth (CMYK) component is ignored
                out[x] = kOpaque | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
        }
    }
    return true;
}

struct JpegWriteJob {
    jpeg_compress_struct cinfo;
    JpegErrorManager error;
    Image* image;
    std::vector<JSAMPLE> row;
};

bool RunEncode(JpegWriteJob& job, FILE* file) {
    jpeg_compress_struct& cinfo = job.cinfo;
    if (setjmp(job.error.jump))
        return false;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(job.image->mWidth);
    cinfo.image_height = static_cast<JDIMENSION>(job.image->mHeight);
    cinfo.input_components = kWriteComponents;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kWriteQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < job.image->mHeight; ++y) {
        const uint32_t* pixel = job.image->mBits + static_cast<size_t>(y) * job.image->mWidth;
        JSAMPLE* out = job.row.data();
        for (int x = 0; x < job.image->mWidth; ++x, ++pixel, out += kWriteComponents) {
            out[0] = static_cast<JSAMPLE>(*pixel >> 16);
            out[1] = static_cast<JSAMPLE>(*pixel >> 8);
            out[2] = static_cast<JSAMPLE>(*pixel);
        }
        JSAMPROW row = job.row.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

Image* DecodeJPEGImage(const unsigned char* data, size_t size) {
    if (!data && size != 0)
        return nullptr;
    std::unique_ptr<JpegReadJob> job(new JpegReadJob());
    job->cinfo.err = jpeg_std_error(&job->error.pub);
    job->error.pub.error_exit = ErrorExit;
    job->source.data = data;
    job->source.size = size;
    job->source.started = false;
    const bool ok = RunDecode(*job);
    jpeg_destroy_decompress(&job->cinfo);
    return ok ? job->image.release() : nullptr;
}

Image* GetJPEGImage(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return DecodeJPEGImage(bytes.data(), bytes.size());
}

bool WriteJPEGImage(const std::string& path, Image* image) {
    if (!image || !image->mBits || image->mWidth <= 0 || image->mHeight <= 0)
        return false;
    AtomicFileWriter writer(path);
    if (!writer.Open())
        return false;
    std::unique_ptr<JpegWriteJob> job(new JpegWriteJob());
    job->cinfo.err = jpeg_std_error(&job->error.pub);
    job->error.pub.error_exit = ErrorExit;
    job->image = image;
    job->row.resize(static_cast<size_t>(image->mWidth) * kWriteComponents);
    const bool ok = RunEncode(*job, writer.File());
    jpeg_destroy_compress(&job->cinfo);
    return ok && writer.Commit();
}

} // namespace ImageLib
} // namespace Tolo
