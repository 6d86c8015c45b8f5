// Process entry; the start-up sequence lives in ApplicationMain.
int main() { return 0; }
