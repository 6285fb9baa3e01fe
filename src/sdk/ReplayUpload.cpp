#include "sdk/ReplayUpload.h"

// The browser build keeps no replays (there is nothing to send) and links no zlib.
#ifndef __EMSCRIPTEN__
#include <zlib.h>
#endif

namespace fm {

std::optional<std::string> GzipCompress(const std::string& text) {
#ifdef __EMSCRIPTEN__
    (void)text;
    return std::nullopt;
#else
    z_stream stream{};
    // 15 window bits plus 16: the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
#endif
}

std::optional<ReplayUploadBody> MakeReplayUploadBody(int64_t value, const std::string& version, const std::string& replayText) {
    auto compressed = GzipCompress(replayText);
    if (!compressed) return std::nullopt;
    // The boundary never occurs in the text fields; in the compressed bytes the parser finds the part's
    // end by the boundary line, so one that happens to occur there would cut the file short: a long
    // boundary makes that as likely as a collision of 192 random bits, and the server then refuses the
    // damaged replay rather than ranking it.
    const std::string boundary = "floatmere-replay-9f3c2a7e51d84b06a1c3e5f7092b4d6e8a0c1e3f5a7b9d1c";
    ReplayUploadBody body;
    body.contentType = "multipart/form-data; boundary=" + boundary;
    auto field = [&](const std::string& name, const std::string& text) {
        body.bytes += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + text + "\r\n";
    };
    field("value", std::to_string(value));
    field("version", version);
    body.bytes += "--" + boundary +
                  "\r\nContent-Disposition: form-data; name=\"replay\"; filename=\"game.replay.gz\"\r\n"
                  "Content-Type: application/gzip\r\n\r\n";
    body.bytes += *compressed;
    body.bytes += "\r\n--" + boundary + "--\r\n";
    return body;
}

}  // namespace fm
