// Lit meshes. Lighting runs in linear space: colours come in as sRGB and go out as sRGB. Grey is
// applied last so that "_Grayscale" 1 gives exactly equal r, g and b whatever the fog and light.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uAccent;
uniform float uGray;
uniform float uRim;
uniform float uSpec;
uniform float uGloss;
uniform float uEmission;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform int uShadowMode;
uniform int uReceive;
uniform float uShadowStrength;
uniform mat4 uLightVP;
uniform sampler2DShadow uShadowMap;
uniform float uTexel;
uniform float uNormalOffset;
uniform float uDepthBias;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;

const vec2 POISSON[12] = vec2[](
  vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
  vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
  vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(clamp(c, vec3(0.0), vec3(1.0)), vec3(1.0 / 2.2)); }

float Shadow(vec3 n) {
  if (uShadowMode == 0 || uReceive == 0) return 1.0;
  vec4 ls = uLightVP * vec4(vWorld + n * uNormalOffset, 1.0);
  vec3 c = ls.xyz / ls.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float ref = c.z - uDepthBias;
  if (uShadowMode == 1) return texture(uShadowMap, vec3(c.xy, ref));
  // Soft: a rotated Poisson disc; the rotation varies per pixel so the steps blur into grain.
  float a = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
  mat2 rot = mat2(cos(a), sin(a), -sin(a), cos(a));
  float sum = 0.0;
  for (int i = 0; i < 12; ++i) sum += texture(uShadowMap, vec3(c.xy + rot * POISSON[i] * uTexel * 3.0, ref));
  return sum / 12.0;
}

void main() {
  vec4 base = uColor * vColor;
  vec3 albedo = ToLinear(base.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 col = albedo;
  if (uLit == 1) {
    vec3 l = -uLightDir;
    vec3 v = normalize(uEye - vWorld);
    float ndl = dot(n, l);
    float wrap = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    float sh = Shadow(n);
    float lit = mix(1.0, sh, uShadowStrength);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), uGloss) * uSpec * step(0.0, ndl) * sh;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim;
    col = albedo * (ambient + uLightColor * wrap * lit) + uLightColor * highlight + ToLinear(uAccent) * rim * (0.4 + 0.6 * lit);
    col = mix(col, albedo, uEmission);
  }
  if (uFog == 1) {
    float f = clamp((length(uEye - vWorld) - uFogRange.x) / max(1e-3, uFogRange.y - uFogRange.x), 0.0, 1.0);
    col = mix(col, ToLinear(uFogColor), f);
  }
  col = ToSrgb(col);
  float g = dot(col, vec3(0.299, 0.587, 0.114));
  col = mix(col, vec3(g), clamp(uGray, 0.0, 1.0));
  oColor = vec4(col, base.a);
}
