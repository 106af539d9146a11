#pragma once

// An empty view parameter.
struct InitViewParam
{
};
