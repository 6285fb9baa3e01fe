/*
 * Loads libcurl at run time and fills one table of function pointers that callers use in place of
 * linked functions. Open runs OpenOnce a single time and then reports its outcome, so a failure is
 * remembered and not retried. opened is set last, after the lookups and the global initialisation
 * have succeeded, so a non-null result means the whole table can be used.
 */
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace fm {
namespace {

CurlLibrary library;
const CurlLibrary* opened = nullptr;
std::string openProblem;

template <class F>
bool Find(void* handle, F& slot, const char* name) {
    // The cast takes its type from the slot, so nothing checks the signature declared in the
    // header against the real function.
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) openProblem = std::string("libcurl has no ") + name;
    return slot != nullptr;
}

void OpenOnce() {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        openProblem = std::string("libcurl could not be loaded: ") + (why ? why : "unknown reason");
        return;
    }
    CurlLibrary& l = library;
    // The chain stops at the first missing name, which is the one openProblem then reports.
    bool found = Find(handle, l.global_init, "curl_global_init") && Find(handle, l.easy_init, "curl_easy_init") &&
                 Find(handle, l.easy_setopt, "curl_easy_setopt") && Find(handle, l.easy_getinfo, "curl_easy_getinfo") &&
                 Find(handle, l.easy_strerror, "curl_easy_strerror") && Find(handle, l.easy_cleanup, "curl_easy_cleanup") &&
                 Find(handle, l.slist_append, "curl_slist_append") && Find(handle, l.slist_free_all, "curl_slist_free_all") &&
                 Find(handle, l.mime_init, "curl_mime_init") && Find(handle, l.mime_addpart, "curl_mime_addpart") &&
                 Find(handle, l.mime_name, "curl_mime_name") && Find(handle, l.mime_data, "curl_mime_data") &&
                 Find(handle, l.mime_free, "curl_mime_free") && Find(handle, l.multi_init, "curl_multi_init") &&
                 Find(handle, l.multi_add_handle, "curl_multi_add_handle") &&
                 Find(handle, l.multi_remove_handle, "curl_multi_remove_handle") &&
                 Find(handle, l.multi_perform, "curl_multi_perform") && Find(handle, l.multi_info_read, "curl_multi_info_read") &&
                 Find(handle, l.multi_poll, "curl_multi_poll") && Find(handle, l.multi_wakeup, "curl_multi_wakeup") &&
                 Find(handle, l.multi_cleanup, "curl_multi_cleanup");
    if (!found) return;  // the library stays open: unloading what may have run is not worth the risk
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        openProblem = "libcurl could not be initialised";
        return;
    }
    opened = &library;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& problem) {
    static std::once_flag once;
    // Threads arriving during the first call wait for it to end, so opened and openProblem can be
    // read without a lock.
    std::call_once(once, OpenOnce);
    if (!opened) problem = openProblem;
    return opened;
}

// Nothing is checked here: before a successful Open the pointers may still be null.
const CurlLibrary& Curl() { return library; }

}  // namespace fm
