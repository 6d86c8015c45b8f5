// Reading the saved record at start-up (SaveData::Load from storage in memory): a record
// as the game writes it, and one holding tens of thousands of keys the game does not know
// (kept aside as damaged, and left out but for a bounded few). Neither may grow with the
// square of the keys.

#include <benchmark/benchmark.h>

#include "game/foundation/SaveData.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/SharedObject.hpp"
#include "platform/Trace.hpp"

namespace {

std::string recordWith(int otherKeys) {
    platform::SerialArray pairs;
    for (int k = 0; k < otherKeys; ++k) {
        pairs.emplace_back("key" + std::to_string(k));
        pairs.emplace_back(k);
    }
    for (const char* key : {"MaxLevel", "LastLevel"}) {
        pairs.emplace_back(key);
        pairs.emplace_back(12);
    }
    return platform::SharedObject::withChecksum(platform::Serializer::run(platform::SerialValue(pairs)));
}

void BM_LoadSavedRecord(benchmark::State& state) {
    const std::string text = recordWith(static_cast<int>(state.range(0)));
    auto storage = std::make_shared<platform::MemorySharedObjectStorage>();
    const platform::TraceSink previous = platform::setTraceSink([](std::string_view, int, std::string_view) {});
    for (auto _ : state) {
        storage->texts = {{game::SaveData::StorageName, text}};
        storage->damaged.clear();
        platform::SharedObject::setStorage(storage);
        game::SaveData save;
        save.Load();
        benchmark::DoNotOptimize(save.MaxLevel);
    }
    platform::setTraceSink(previous);
    platform::SharedObject::setStorage(nullptr);
}
BENCHMARK(BM_LoadSavedRecord)->Arg(0)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
