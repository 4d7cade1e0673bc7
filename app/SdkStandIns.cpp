// Wiring of the outside services.
#include "app/SdkStandIns.h"

#include <unistd.h>

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsFolder.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

namespace app {
namespace {

engine::ServicesSettings LoadSettings(const Options& options) {
  const bool isNamed = !options.servicesPath.empty();
  const auto path = isNamed ? std::filesystem::path(options.servicesPath)
                            : engine::ServicesSettings::DefaultPath();
  engine::ServicesSettings::LoadResult loaded = engine::ServicesSettings::Load(path, isNamed);
  if (!loaded.message.empty()) engine::Log::Error(loaded.message);
  // Unless the file pins it, the stand-ins' chance draws (ad fills past the listed pattern)
  // follow the game's seed, so a batch of seeds also varies what the ad network does.
  if (!loaded.settings.standIn.isSeedSet) loaded.settings.standIn.seed = options.seed;
  return loaded.settings;
}

// Orders run files by when they started; the process id keeps two runs of one millisecond apart.
std::string RunStamp() {
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("{:%Y%m%d-%H%M%S}-{:03d}-{}",
                     fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms,
                     static_cast<long>(::getpid()));
}

}  // namespace

SdkStandIns::SdkStandIns(const Options& options)
    : settings_(LoadSettings(options)),
      network_(settings_, queue_, log_),
      social_(settings_.standIn, queue_, log_),
      reachability_(settings_.standIn.isReachable) {
  // A run's calls go to the services log file only; hours of them would pile up in memory.
  log_.KeepLines(false);
  std::string error;
  std::filesystem::path file;
  auto mode = engine::JsonLinesAnalytics::Mode::Truncate;
  if (!options.analyticsPath.empty()) {
    file = options.analyticsPath;
  } else {
    file = engine::AnalyticsFolder::NewRunFile(engine::AnalyticsFolder::DefaultPath(), RunStamp(),
                                               error);
    if (!error.empty()) engine::Log::Error(error);
  }
  if (!file.empty()) {
    auto sink = std::make_unique<engine::JsonLinesAnalytics>(file, mode);
    if (!sink->isOk()) engine::Log::Error(sink->error());
    analytics_ = std::move(sink);
    analyticsPath_ = file.string();
  }
  if (!options.servicesLogPath.empty() && !log_.WriteTo(options.servicesLogPath)) {
    engine::Log::Error(log_.error());
  }
  social_.SetSink(analytics_.get());

  game::AnalyticsService::sink = analytics_.get();
  game::AnalyticsService::social = &social_;
  game::AnalyticsService::reachability = &reachability_;
  game::AnalyticsService::attributionDevKey = settings_.attributionDevKey;
  game::AnalyticsService::storeId = settings_.storeId;
  game::AdService::mediation = &network_;
  game::AdService::settings = &settings_;
}

SdkStandIns::~SdkStandIns() {
  if (game::AnalyticsService::sink == analytics_.get()) game::AnalyticsService::sink = nullptr;
  if (game::AnalyticsService::social == &social_) game::AnalyticsService::social = nullptr;
  if (game::AnalyticsService::reachability == &reachability_) {
    game::AnalyticsService::reachability = nullptr;
  }
  game::AnalyticsService::attributionDevKey.clear();
  game::AnalyticsService::storeId.clear();
  if (game::AdService::mediation == &network_) game::AdService::mediation = nullptr;
  if (game::AdService::settings == &settings_) game::AdService::settings = nullptr;
}

}  // namespace app
