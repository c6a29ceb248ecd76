in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_albedo;
in vec3 v_emission;

uniform highp sampler2DShadow u_shadowMap;
uniform float u_gloss;

out vec4 o_color;

float shadowFactor(vec3 position, vec3 n, vec3 towardsLight) {
    float texel = u_time.y;
    // Push along the normal, more on faces turned away from the light.
    float slope = 1.0 - clamp(dot(n, towardsLight), 0.0, 1.0);
    vec4 s = u_shadowMatrix * vec4(position + n * (0.04 + 0.08 * slope), 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float sum = texture(u_shadowMap, c);
    sum += texture(u_shadowMap, c + vec3(texel, texel, 0.0) * 1.2);
    sum += texture(u_shadowMap, c + vec3(-texel, texel, 0.0) * 1.2);
    sum += texture(u_shadowMap, c + vec3(texel, -texel, 0.0) * 1.2);
    sum += texture(u_shadowMap, c + vec3(-texel, -texel, 0.0) * 1.2);
    return sum * 0.2;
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
        if (float(i) == u_counts.z) shadow = mix(1.0, shadowFactor(v_worldPos, n, l), u_counts.w);
        vec3 c = u_dirColor[i].rgb * shadow;
        light += c * ndl;
        vec3 h = normalize(l + viewDir);
        specular += c * (u_gloss * pow(clamp(dot(n, h), 0.0, 1.0), 8.0 + 56.0 * u_gloss) * step(0.0, dot(n, l)));
    }
    light += pointLights(v_worldPos, n, 0.2);
    // A cool rim keeps silhouettes readable at night.
    float rim = pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 3.0);
    light += ambientLight(vec3(0.0, 1.0, 0.0)) * rim * 0.5;
    vec3 color = v_albedo * light + specular + v_emission;
    o_color = vec4(encodeColor(applyFog(color, v_worldPos)), 1.0);
}
