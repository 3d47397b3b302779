// Application manager of the device on Linux (placeholder until the host lands).
int main() { return 0; }
