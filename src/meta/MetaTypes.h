#pragma once
// The meta folder's configuration record types (story, and the shop's when it comes), registered once at
// start from app/ with every other folder's registration.
namespace fm {

void RegisterMetaTypes();

}  // namespace fm
