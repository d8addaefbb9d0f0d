#pragma once

class Figures;
class RequestLog;
class XScreen;

// What every round measures with and writes to.
struct Instruments
{
    XScreen &screen;
    RequestLog &site;
    Figures &figures;
};
