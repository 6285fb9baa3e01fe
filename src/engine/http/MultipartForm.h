#pragma once
// A multipart/form-data body of text fields, for transports that send bytes as they are given (the
// browser's): the body, and the Content-Type naming its boundary.
#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace fm {

struct MultipartBody {
    std::string contentType;
    std::string body;
};

// `boundary` must appear in no field; MakeFormBoundary gives one that does not.
MultipartBody EncodeMultipartForm(const std::vector<HttpFormField>& fields, const std::string& boundary);
std::string MakeFormBoundary(const std::vector<HttpFormField>& fields);

}  // namespace fm
