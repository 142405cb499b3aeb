/*
 * Runs libcurl's set-up once and grows its string lists under one owner.
 */
#include "CurlHandles_p.h"

#include <mutex>

namespace CurlGlobal {
void ensureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void append(CurlSlistPtr &list, const char *line) {
    // Null means failure and leaves the old list in place. On success release must precede reset,
    // which would otherwise free nodes still in use.
    curl_slist *head = curl_slist_append(list.get(), line);
    if (head)
        (void)list.release(), list.reset(head);
}
} // namespace CurlGlobal
