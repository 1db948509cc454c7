#pragma once

// Where the sections of each device picture lie (filled in next).
namespace DeviceSections
{
}
