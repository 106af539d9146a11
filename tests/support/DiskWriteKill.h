#pragma once

namespace testing_support
{

// A kill at a chosen disk write: a SQLite file layer over the default one, made the default for
// every connection opened after Install, that kills the process (SIGKILL) just before the n-th
// write to a database or log file since Arm(n), on whichever thread makes it. For a forked child
// that is killed on its way through some saving; install it before the child opens its store.
class DiskWriteKill
{
public:
    // Once per process; later calls do nothing.
    static void Install();
    // Kills before the n-th write from now; 0 only counts.
    static void Arm(int n);
    // Kills before the first write of the n-th transaction from now (a write after a sync, or
    // the first write), so each commit is one kill point; 0 only counts.
    static void ArmAtTransaction(int n);
    // Writes (transactions, when armed at one) since the last Arm.
    static int Writes();
};

} // namespace testing_support
