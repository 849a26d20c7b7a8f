<?xml version="1.0" encoding="UTF-8"?>
<!-- Relationships of one question's drawing: its screenshot and its chart in the media folder. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>
  <xsl:param name="QN" select="'0'"/>
  <!-- Each run builds its keys anew over the whole document, and there is one
       run per question: the question is found among the questions instead. -->

  <xsl:template match="/">
    <xsl:variable name="q" select="/ROOT/SESSION/QUESTIONS/question[@id = concat('q', $QN)]"/>
    <xsl:variable name="type" select="'http://schemas.openxmlformats.org/officeDocument/2006/relationships/image'"/>
    <Relationships>
      <xsl:if test="normalize-space($q/@file) != ''">
        <Relationship Id="rId1" Type="{$type}" Target="../media/{$q/@file}"/>
      </xsl:if>
      <xsl:if test="normalize-space($q/@cFile) != ''">
        <Relationship Id="rId2" Type="{$type}" Target="../media/{$q/@cFile}"/>
      </xsl:if>
    </Relationships>
  </xsl:template>
</xsl:stylesheet>
