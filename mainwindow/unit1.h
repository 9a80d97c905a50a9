#pragma once

class TForm1;

// The one drill window; set before its construction begins.
extern TForm1 *Form1;
