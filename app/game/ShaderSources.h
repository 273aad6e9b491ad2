#pragma once
// The renderer's GLSL, without version lines: every body compiles as GLSL
// 3.30 core on the desktop and as GLSL ES 3.00 on phones.

namespace pd::shaders {

const char* worldVertex();
const char* worldFragment();
const char* depthVertex();
const char* depthFragment();
const char* skyVertex();
const char* skyFragment();
const char* flatVertex();
const char* flatFragment();
const char* plainFragment();
// The interface's atlas: the vertex colour, its alpha times the texel's coverage.
const char* coverageFragment();

}  // namespace pd::shaders
