#pragma once

namespace LumoFrameWork
{

// Which backend keeps the records: the device's stored settings, or the save backend server.
enum class SaveType : int
{
    Local = 0,
    Net = 1,
};

} // namespace LumoFrameWork
