/*
 * Clears the shared login state field by field, so a new member of Information needs its own line
 * in Reset.
 */
#include "platform/minigame/Information.h"

namespace Ferrant
{

void Information::Reset()
{
    WenloToken.clear();
    OpenId.clear();
    AppId.clear();
    AppKey.clear();
    Channel.clear();
    ChannelKey.clear();
    UID.clear();
    Nickname.clear();
    Avatar.clear();
    LaunchOptions = LaunchOption();
    // The namespace is spelled out because inside the class SystemInfo names the static member,
    // not the type.
    SystemInfo = Ferrant::SystemInfo();
}

} // namespace Ferrant
