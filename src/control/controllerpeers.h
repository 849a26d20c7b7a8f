#pragma once

class Controller;

// What the Controller needs of the web-voting and cloud managers: they keep
// the Controller for their forwarders.
class IControllerClient
{
public:
    virtual ~IControllerClient() = default;
    virtual void setController(Controller *controller) = 0;
};

// What the Controller needs of the polling toolbar: its four style sheets.
class IToolbarStyle
{
public:
    virtual ~IToolbarStyle() = default;
    virtual void switchSppNormalStyle() = 0;
    virtual void switchSppSmallStyle() = 0;
    virtual void switchNoneSppNormalStyle() = 0;
    virtual void switchNoneSppSmallStyle() = 0;
};
