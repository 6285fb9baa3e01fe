#pragma once
// Every folder's types, registered in one place: the engine's behaviours, then data, game, ui, level and
// meta. A new folder adds its Register…Types call here and nowhere else. Call once at start, before the
// first template, layout or record is read (calling it again changes nothing).
namespace fm {

void RegisterAllTypes();

}  // namespace fm
