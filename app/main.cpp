#include "engine/core/Log.h"

int main()
{
    engine::Log::Info("idle battle: starting");
    return 0;
}
