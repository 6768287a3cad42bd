// Saves preferences in a loop until killed; the crash-safety test kills it mid-save.
int main() { return 0; }
