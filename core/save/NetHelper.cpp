#include "core/save/NetHelper.h"

namespace LumoFrameWork
{

NetHelper::Reply NetHelper::ReadReply(std::string_view netJson)
{
    Reply reply;
    std::optional<RecordJson::Json> envelope = RecordJson::Parse(netJson);
    if (!envelope || !envelope->is_object())
    {
        reply.error = "the reply is not a JSON envelope (" + std::to_string(netJson.size()) + " bytes)";
        return reply;
    }
    const auto code = envelope->find("code");
    if (code == envelope->end() || !code->is_number_integer())
    {
        reply.error = "the reply envelope has no integer code";
        return reply;
    }
    // Only the success code says what data means; any other code (400, 401, 500, ...) is a
    // refusal, whatever data holds, so "no record" is never read out of an error.
    if (const std::int64_t answered = code->get<std::int64_t>(); answered != SuccessCode)
    {
        reply.kind = ReplyKind::Refused;
        reply.error = "the server answered code " + std::to_string(answered);
        return reply;
    }

    const auto data = envelope->find("data");
    if (data == envelope->end() || data->is_null() ||
        (data->is_string() && data->get_ref<const std::string&>().empty()))
    {
        reply.kind = ReplyKind::NoRecord;
        return reply;
    }
    if (data->is_string())
    {
        // A record embedded as a JSON text: read that text as JSON in its own right.
        std::optional<RecordJson::Json> embedded = RecordJson::Parse(data->get_ref<const std::string&>());
        if (!embedded)
        {
            reply.error = "the reply's data text is not JSON";
            return reply;
        }
        reply.data = std::move(*embedded);
    }
    else
    {
        reply.data = std::move(*data);
    }
    reply.kind = ReplyKind::Record;
    return reply;
}

} // namespace LumoFrameWork
