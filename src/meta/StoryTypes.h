#pragma once
// Registers the story's record and template behaviour types.
namespace fm {

void RegisterStoryTypes();

}  // namespace fm
