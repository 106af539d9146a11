#pragma once

#include "platform/minigame/Records.h"

#include <string>
#include <vector>

namespace Ferrant
{

// What every operation of the mini-game SDK completes with. A successful result carries code 0;
// a failed one -1 unless the host's or the backend's code is passed on.
class OperationResult
{
public:
    bool success = false;
    int code = -1;
    std::string message;

    static OperationResult Succeeded(std::string text = "")
    {
        OperationResult result;
        result.Succeed(std::move(text));
        return result;
    }
    static OperationResult Failed(std::string text, int failCode = -1)
    {
        OperationResult result;
        result.Fail(std::move(text), failCode);
        return result;
    }
    void Succeed(std::string text = "")
    {
        success = true;
        code = 0;
        message = std::move(text);
    }
    void Fail(std::string text, int failCode = -1)
    {
        success = false;
        code = failCode;
        message = std::move(text);
    }
};

class LoginResult : public OperationResult
{
public:
    // The user's save text.
    std::string data;
};

class GetOpenIdResult : public OperationResult
{
public:
    std::string openId;
};

class GetShareContentResult : public OperationResult
{
public:
    std::vector<ShareContent> contents;
};

} // namespace Ferrant
