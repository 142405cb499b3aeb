/*
 * Both tests compare the stored code with libcurl's own result numbers.
 */
#include "NetError.h"

#include <curl/curl.h>

bool ENetError::IsTimeout() const {
    return m_internalCode == CURLE_OPERATION_TIMEDOUT;
}

bool ENetError::IsTooLarge() const {
    return m_internalCode == CURLE_FILESIZE_EXCEEDED;
}
