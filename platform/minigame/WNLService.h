#pragma once

// Kept for the publishing platform; it has no members.
class WNLService
{
};
