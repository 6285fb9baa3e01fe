#pragma once
// Gives the online services what this run is deployed with: deploy.json from the data folder (the
// command line's --server overriding its server address) and the local platform stand-in with its data
// folder and standins.json. A window shows the stand-in's login and gate screens; headless and scripted
// runs log in at once unless standins.json says otherwise.
namespace fm {

struct CommandLine;

void SetUpOnlineServices(const CommandLine& cmd);

}  // namespace fm
