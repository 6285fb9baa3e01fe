#pragma once
// The table of bad requests (BadRequestTest.cpp): each is sent through `client` and must be refused
// with its JSON error, and none may change the board or the account.
#include "ServerTestSupport.h"

namespace fm::server::test {

void ExpectBadRequestsRefused(ApiClient& client);

}  // namespace fm::server::test
