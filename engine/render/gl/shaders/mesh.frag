in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_albedo;
in vec3 v_emission;
in float v_fog;
in vec4 v_shadowCoord;

uniform highp sampler2DShadow u_shadowMap;
uniform float u_gloss;
uniform float u_rim;

out vec4 o_color;

float shadowFactor() {
    float texel = u_time.y;
    vec3 c = v_shadowCoord.xyz / v_shadowCoord.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // One filtered tap compares a 2 × 2 block; on high quality four of them
    // soften the edge over sixteen texels.
    if (u_time.w < 2.0) return texture(u_shadowMap, c);
    float sum = texture(u_shadowMap, c + vec3(texel, texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(-texel, texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(texel, -texel, 0.0));
    sum += texture(u_shadowMap, c + vec3(-texel, -texel, 0.0));
    return sum * 0.25;
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 viewDir = normalize(u_cameraPos.xyz - v_worldPos);
    vec3 light = ambientLight(n);
    vec3 specular = vec3(0.0);
    int dirCount = int(u_counts.x);
    for (int i = 0; i < dirCount; ++i) {
        vec3 l = u_dirDirection[i].xyz;
        float ndl = clamp(dot(n, l) * 0.9 + 0.1, 0.0, 1.0);
        float shadow = 1.0;
        if (float(i) == u_counts.z) shadow = mix(1.0, shadowFactor(), u_counts.w);
        vec3 c = u_dirColor[i].rgb * shadow;
        light += c * ndl;
        vec3 h = normalize(l + viewDir);
        specular += c * (u_gloss * pow(clamp(dot(n, h), 0.0, 1.0), 8.0 + 56.0 * u_gloss) * step(0.0, dot(n, l)));
    }
    light += pointLights(v_worldPos, n, 0.2);
    // A cool rim keeps silhouettes readable at night.
    float rim = pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 3.0);
    light += u_ambientUp.rgb * rim * u_rim;
    vec3 color = v_albedo * light + specular + v_emission;
    o_color = vec4(encodeColor(applyFog(color, v_fog, fogVolumes(v_worldPos))), 1.0);
}
