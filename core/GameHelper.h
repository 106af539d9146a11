#pragma once

// GameHelper is a family of static helpers spread over many responsibilities; in C++ it is a
// namespace whose functions live in the headers below, one per responsibility.
