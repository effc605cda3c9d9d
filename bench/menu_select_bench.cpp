// CPU time of the menu's key round trip under the headless backend: one key
// read, the bar taken off the old item and drawn on the new one.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

void StartMenu(MenuDef& def) {
    HeadlessReset();
    StartHeadlessPlatform();
    ScreenRows = 25;
    VideoAdapter = 6;
    ApplyPalette(1);
    InitWindows();
    SetMenu(def, MenuAttr(), FrameDoubleSingle);
}

// One MenuSelect ended by Enter: the page drawn, the bar, one key.
void BM_MenuSelectEnter(benchmark::State& state) {
    StartMenu(MainMenu);
    for (auto _ : state) {
        HeadlessQueueKey(13, 28);
        benchmark::DoNotOptimize(MenuSelect());
    }
}
BENCHMARK(BM_MenuSelectEnter);

// The keys inside one selection: Down and Up through the palette menu, then
// Enter; the time per key.
void BM_MenuSelectPerKey(benchmark::State& state) {
    StartMenu(PaletteMenu);
    constexpr int KeysPerRound = 17;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) HeadlessQueueExtended(80);
        for (int i = 0; i < 8; ++i) HeadlessQueueExtended(72);
        HeadlessQueueKey(13, 28);
        benchmark::DoNotOptimize(MenuSelect());
    }
    state.SetItemsProcessed(state.iterations() * KeysPerRound);
}
BENCHMARK(BM_MenuSelectPerKey);

}  // namespace

BENCHMARK_MAIN();
