#pragma once
// Private to platform/net: owners for libcurl handles and the one-time global initialisation.
#include <curl/curl.h>
#include <memory>

struct CurlEasyDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct CurlMimeDeleter {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};
using CurlEasyPtr = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlSlistPtr = std::unique_ptr<curl_slist, CurlSlistDeleter>;
using CurlMimePtr = std::unique_ptr<curl_mime, CurlMimeDeleter>;

namespace CurlGlobal {
// libcurl's global set-up is not thread-safe; every user goes through this once-only call.
void ensureInitialised();
// Appends to a header list, keeping the owner valid when curl returns a new head.
void append(CurlSlistPtr &list, const char *line);
} // namespace CurlGlobal
