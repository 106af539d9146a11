#pragma once

// Registers the template component types of the widgets (buttons, bars, list adapters and their
// cells, the overlay and the small framework components); debug builds add the test screens.
class WidgetComponentTypes
{
public:
    static void Register();
};
