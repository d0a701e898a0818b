// Depth is all the shadow map keeps.
void main() {}
