#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The device's unique id: 32 hex characters drawn from the system's random source on the first
// start and kept in <data>/device_id, so it stays the same on every later start.
class DeviceId
{
public:
    static constexpr const char* FileName = "device_id";
    static constexpr std::size_t Length = 32;

    // The id kept in the data folder, made and stored when there is none. When it cannot be
    // stored the error is logged and the new id still serves this run.
    static std::string Get(const std::filesystem::path& dataFolder);
    // The same; when no usable id is kept (the file is gone, unreadable or holds no id), the ids
    // whose records are stored (storedIds) decide: exactly one valid id is taken and kept again,
    // so the player's records are found; with several a new id is made, and the records are
    // left as they are and named in the log.
    using StoredIds = std::function<std::vector<std::string>()>;
    static std::string Get(const std::filesystem::path& dataFolder, const StoredIds& storedIds);
    static bool IsValid(std::string_view id);

private:
    static std::string MakeRandom();
    // Writes the id beside its final place, syncs it and moves it in unless another process got
    // there first; returns the id that ended up stored (ours or theirs).
    static std::string Publish(const std::filesystem::path& dataFolder, const std::string& id);
};

} // namespace engine
