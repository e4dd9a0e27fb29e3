// What a press on the page does with each tool of the page editor: Select
// picks and moves, Line, Box, Filled Box and Circle draw with a rubber band,
// Text types a text on the page, Picture places a picture file.
#pragma once

namespace designer {

// A press of the left button at the page point (x, y); the button may still
// be down. Returns once it is up and what the press did is done.
void HandlePagePress(int x, int y);

}  // namespace designer
