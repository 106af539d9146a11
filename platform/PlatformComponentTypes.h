#pragma once

// Registers the template component types of the platform services (the ad-confirm view, the
// no-ad icon, the review-mode switch).
class PlatformComponentTypes
{
public:
    static void Register();
};
