#pragma once
// libcurl, opened at the first request rather than linked: with the TLS and protocol libraries it
// brings, it is some 5 MB of every process, most of which never asks for anything on the network.
#include <curl/curl.h>

#include <string>

namespace fm {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    void (*easy_cleanup)(CURL* handle);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    curl_mime* (*mime_init)(CURL* handle);
    curl_mimepart* (*mime_addpart)(curl_mime* mime);
    CURLcode (*mime_name)(curl_mimepart* part, const char* name);
    CURLcode (*mime_data)(curl_mimepart* part, const char* data, size_t size);
    void (*mime_free)(curl_mime* mime);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);

    // Opens the library and initialises it, once; nullptr with `problem` set when it cannot be had.
    static const CurlLibrary* Open(std::string& problem);
};

// The opened library; only after Open succeeded.
const CurlLibrary& Curl();

}  // namespace fm
