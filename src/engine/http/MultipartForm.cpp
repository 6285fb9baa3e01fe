/*
 * Writes text fields as one multipart body, using a boundary first checked against every field
 * name and value.
 */
#include "engine/http/MultipartForm.h"

#include <fmt/format.h>

namespace fm {

MultipartBody EncodeMultipartForm(const std::vector<HttpFormField>& fields, const std::string& boundary) {
    MultipartBody out;
    out.contentType = "multipart/form-data; boundary=" + boundary;
    for (const HttpFormField& field : fields) {
        // A name is ours, never the player's; quotes and line breaks in it would still break the part.
        std::string name;
        for (char c : field.name)
            if (c != '"' && c != '\r' && c != '\n') name += c;
        // The value goes in unescaped, so a boundary inside it would end the part early.
        out.body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n", boundary, name, field.value);
    }
    // The trailing "--" closes the form; with no fields this line is the whole body.
    out.body += "--" + boundary + "--\r\n";
    return out;
}

std::string MakeFormBoundary(const std::vector<HttpFormField>& fields) {
    auto clash = [&](const std::string& b) {
        for (const HttpFormField& f : fields)
            if (f.value.find(b) != std::string::npos || f.name.find(b) != std::string::npos) return true;
        return false;
    };
    std::string boundary = "floatmere-form-boundary";
    // A value holding "floatmere-form-boundary-12" also contains the plain text and the "-1" form,
    // so "-2" is chosen.
    for (int n = 1; clash(boundary); ++n) boundary = fmt::format("floatmere-form-boundary-{}", n);
    return boundary;
}

}  // namespace fm
