<?xml version="1.0" encoding="UTF-8"?>
<!-- Workbook relationships: the sheets, then theme, styles and shared strings. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template match="/">
    <xsl:variable name="n" select="count(ROOT/SESSION/QUESTIONS/question)"/>
    <xsl:variable name="type" select="'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'"/>
    <Relationships>
      <Relationship Id="rId1" Type="{$type}worksheet" Target="worksheets/sheet1.xml"/>
      <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
        <Relationship Id="rId{position() + 1}" Type="{$type}worksheet" Target="worksheets/sheet{position() + 1}.xml"/>
      </xsl:for-each>
      <Relationship Id="rId{$n + 2}" Type="{$type}theme" Target="theme/theme1.xml"/>
      <Relationship Id="rId{$n + 3}" Type="{$type}styles" Target="styles.xml"/>
      <Relationship Id="rId{$n + 4}" Type="{$type}sharedStrings" Target="sharedStrings.xml"/>
    </Relationships>
  </xsl:template>
</xsl:stylesheet>
