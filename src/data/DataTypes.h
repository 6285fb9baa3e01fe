#pragma once
// The data folder's behaviour types (the configuration database and the scene markers), registered once
// at start. Called from app/ with every other folder's registration.
namespace fm {

void RegisterDataTypes();

}  // namespace fm
