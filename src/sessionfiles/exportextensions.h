#pragma once

// Output kind of a session export: the CSV session log or the session XML file.
enum extensions { CSV = 0, XML = 1 };
