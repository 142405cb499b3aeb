/*
 * Lowers the Linux core-file limit to zero and clears the dumpable flag, which also stops piped
 * dumps.
 */
#include "ProtecaoDeSegredos.h"

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace ProtecaoDeSegredos {
void DesativarCoreDumps() {
#if defined(__linux__)
    const rlimit zero{0, 0};
    setrlimit(RLIMIT_CORE, &zero);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}
} // namespace ProtecaoDeSegredos
