// One broadcast through an engine handler list: the snapshot copy plus every call.

#include "engine/core/Action.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

struct Listener
{
    int calls = 0;
    void On(int value) { calls += value; }
};

void BM_HandlerListBroadcast(benchmark::State& state)
{
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    engine::HandlerList<int> list;
    for (Listener& listener : listeners)
        list.Add({&listener, &Listener::On});
    for (auto _ : state)
        list.Invoke(1);
    benchmark::DoNotOptimize(listeners.back().calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandlerListBroadcast)->Arg(1000);

} // namespace
