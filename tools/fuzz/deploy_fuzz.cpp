// libFuzzer target: the deployment settings file (deploy.json), as the game reads it at start.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fm::fuzz::ReadDeploySettings(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
