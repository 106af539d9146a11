/*
 * Turns SIGINT and SIGTERM into a flag that the handler sets and Raised reads.
 */
#include "StopSignals.h"

#include <csignal>

namespace app
{
namespace
{

volatile std::sig_atomic_t g_Stop = 0;

extern "C" void OnStopSignal(int)
{
    // A plain sig_atomic_t store is among the few things a signal handler may do.
    g_Stop = 1;
}

} // namespace

void StopSignals::Install()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::Raised()
{
    return g_Stop != 0;
}

} // namespace app
