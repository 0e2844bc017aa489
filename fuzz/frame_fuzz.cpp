// Whole frames: the saver's creation and a few frames with arbitrary settings texts,
// back-buffer sizes (up to 256 on a side), ticks, seeds and steps, on the offline host
// with a fixed-pitch text renderer. The sanitizers watch every step of the scene.
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "saver/OffscreenRender.h"
#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"
#include "tests/FakeSaverHost.h"

namespace {

// Numbers near the edges of what a setting's arithmetic meets, or any text.
std::string SettingText(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return std::to_string(data.ConsumeIntegral<std::int32_t>());
    case 1:
      return std::to_string(data.ConsumeIntegralInRange<std::int32_t>(-3000, 3000));
    case 2:
      return data.PickValueInArray({"0", "1", "-1", "2147483647", "-2147483648", "$FFFFFFFF", "2000", "2001"});
    default:
      return data.ConsumeRandomLengthString(24);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  sq::MemoryStore settings;
  for (const sq::SettingRow& row : sq::SettingTable()) {
    if (data.ConsumeBool()) settings.Put(sq::kConfigSection, row.key, SettingText(data));
  }
  sq::RenderCommand command;
  command.file = "unused";
  command.width = data.ConsumeIntegralInRange<std::int32_t>(1, 256);
  command.height = data.ConsumeIntegralInRange<std::int32_t>(1, 256);
  command.tick = data.ConsumeIntegral<std::uint32_t>();
  command.seed = data.ConsumeIntegral<std::uint32_t>();
  command.frames = data.ConsumeIntegralInRange<std::int32_t>(1, 6);
  command.step = data.ConsumeIntegral<std::uint32_t>();

  sq::testing::BlockText text;
  sq::MemoryImage image;
  sq::OffscreenHost host(command.width, command.height, [&] { return std::make_unique<sq::MemoryStore>(settings); },
                         text, image);
  const sq::RenderOutcome outcome = sq::RenderToFile(host, command, [&](const sq::Surface& frame, const std::string&) {
    SQ_FUZZ_CHECK(frame.width == command.width && frame.height == command.height);
    return true;
  });
  SQ_FUZZ_CHECK(outcome.exitCode == 0);
  SQ_FUZZ_CHECK(image.Shown() == command.frames);
  return 0;
}
